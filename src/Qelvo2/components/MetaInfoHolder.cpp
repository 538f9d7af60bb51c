#include "Qelvo2/components/MetaInfoHolder.h"

#include "Qelvo2/components/MetaInfoEnvelope.h"
#include "Qelvo2/components/MetaInfoResource.h"

std::unique_ptr<CPSDOM> ReadOwnDescription()
{
    CMetaInfoResourceReader reader;
    std::string text;
    std::unique_ptr<CPSDOM> description;
    if (SUCCEEDED(reader.ReadFromOwnModule()))
        LoadMetaInfoDocument(text, description, reader.TakeEnvelope());
    return description;
}
