// Writes examples/profiles anew, after a change to the examples or to the settings classes:
//     MakeExampleProfiles examples/profiles
#include "../ExampleProfiles.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Usage: MakeExampleProfiles <folder>\n");
        return 2;
    }
    for (const std::string_view name : ExampleProfileNames()) {
        const std::string xml = MakeExampleProfile(name);
        std::ofstream file(std::string(argv[1]) + "/" + std::string(name) + ".xml", std::ios::binary);
        if (xml.empty() || !(file << xml)) {
            std::fprintf(stderr, "%.*s: not written\n", int(name.size()), name.data());
            return 1;
        }
    }
    return 0;
}
