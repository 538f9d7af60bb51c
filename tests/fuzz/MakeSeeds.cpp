// Writes the fuzzers' first inputs into the current folder, from the profiles named as arguments.
#include "Qelvo2/components/FilterModuleDocuments.h"
#include "Qelvo2/components/ModuleDocuments.h"
#include "Qelvo2/engine/job/JobEntry.h"
#include "Qelvo2/propsys/Xml.h"
#include "Qelvo2/settings/Profile.h"
#include "Qelvo2/settings/Registration.h"
#include "support/Files.h"

#include "platform/support/Text.h"

namespace {

void WriteSeeds(const CPSDOM& object)
{
    // The counter outlives each call, so numbers run on through all the objects. The two files
    // made from one object share a number, one under xml and one under envelope.
    static int count = 0;
    const std::wstring name = std::to_wstring(++count);
    std::string xml;
    ObjectToXMLText(xml, &object);
    WriteWholeFile(L"xml/" + name, xml);

    // Eight bytes of length in the machine's own order stand before the text, so 300 bytes of XML
    // make a 308-byte file.
    const uint64_t length = xml.size();
    WriteWholeFile(L"envelope/" + name, std::string(reinterpret_cast<const char*>(&length), sizeof(length)) + xml);
}

CQelvoBEJobEntry JobWith(const CQelvoBEProfile& profile)
{
    CQelvoBEOneFileSource source;
    source.AddSegment({});
    CZAR9StreamProcessorFilter filter;
    filter.m_vZones.AddCopy({});
    CQelvoBEDestStream stream;
    stream.SetStreamSettings(&profile.m_CmFile.m_CmAudio);
    stream.oStreamProcessor.AddFilter(filter);

    CQelvoBEJobEntry job;
    job.AddSource(source);
    job.AddAudioStream(stream);
    return job;
}

} // namespace

int main(int argc, char** argv)
{
    RegisterSettingsClasses();
    // Starting at argv + 1 skips the program's name. Without arguments the loop does nothing and
    // just the two module documents are written.
    for (const char* path : std::span(argv + 1, argv + argc)) {
        std::unique_ptr<CQelvoBEProfile> profile;
        // The first profile that can't be read ends the run, but seeds of the profiles before it
        // stay on disk.
        if (FAILED(ObjectFromXMLFile(Widen(path).c_str(), profile)))
            return 1;
        WriteSeeds(JobWith(*profile));
    }

    CMDCComComponentXMLDoc server;
    server.AddObject(std::make_unique<CMDCComObjectXMLDoc>());
    WriteSeeds(server);

    auto filter = std::make_unique<CMDCDshowFilterXMLDocFilter>();
    filter->AddPin();
    CMDCDshowFilterXMLDocModule module;
    // The pin has to be added before this move, which leaves filter null.
    module.AddObject(std::move(filter));
    WriteSeeds(module);
}
