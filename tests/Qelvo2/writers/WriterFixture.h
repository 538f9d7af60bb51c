#pragma once

#include "Qelvo2/components/ComponentIds.h"
#include "Qelvo2/components/ComponentTable.h"
#include "Qelvo2/engine/graph/Filters.h"
#include "Qelvo2/engine/graph/Pins.h"
#include "Qelvo2/engine/job/DestStream.h"
#include "Qelvo2/settings/AudioEncoders.h"
#include "Qelvo2/settings/FileFormatSettings.h"
#include "Qelvo2/settings/VideoEncoders.h"
#include "Qelvo2/writers/BaseWriter.h"
#include "Qelvo2/writers/Recording.h"
#include "platform/filterbase/Topology.h"
#include "support/Results.h"
#include "support/ScopedClass.h"

#include <gmock/gmock.h>

#include <cstring>
#include <map>

/// A real graph with a source filter named "Source", in which fakes stand for the filters that a writer asks for.
class WriterFixture : public testing::Test {
protected:
    WriterFixture() { NewJob(); }

    /// Starts afresh with an empty graph and default settings. The fakes stay installed.
    void NewJob()
    {
        writer.reset();
        connections.Clear();
        ASSERT_OK(root.CreateBaseGraph());
        source = Make<FakeFilter>();
        ASSERT_OK(root.GetGraph()->AddFilter(source.Get(), L"Source"));
        format = std::make_unique<CQelvoBECmFileFormatSettings>();
        format->m_CmVideo.bDirectStream.value = format->m_CmAudio.bDirectStream.value = false;
        record.Take();
    }

    /// `id` is a component ID or a class ID.
    template <class Fake>
    void Install(
        REFGUID id, std::function<void(Fake&)> setUp = [](Fake&) {})
    {
        Register(id, [this, setUp](IUnknown*, HRESULT*) {
            auto* fake = new Fake;
            fake->record = &record;
            setUp(*fake);
            return fake;
        });
    }

    /// Makes the class one that nothing serves, as on a machine without it. Without this, the filter module beside the
    /// platform library serves its own classes to the tests too.
    void Uninstall(REFGUID id)
    {
        Register(id, [](IUnknown*, HRESULT* result) -> CUnknown* {
            *result = REGDB_E_CLASSNOTREG;
            return nullptr;
        });
    }

    ComPtr<IBaseFilter> Named(const wchar_t* name) const
    {
        ComPtr<IBaseFilter> filter;
        root.GetGraph()->GetFilterGraph2()->FindFilterByName(name, filter.Put());
        return filter;
    }

    /// The fake of that name in the graph.
    template <class Fake>
    Fake& Find(const wchar_t* name) const
    {
        auto* fake = dynamic_cast<Fake*>(Named(name).Get());
        return fake ? *fake : throw std::runtime_error("The graph has no such " + Narrow(name));
    }

    /// Gives the source an output and lists it among the connections.
    FakeOutputPin& Offer(const CMediaType& type)
    {
        FakeOutputPin& pin = source->AddOutput({type});
        StreamSelector selector;
        selector.SetIndex(0);
        EXPECT_OK(connections.Add(&pin, selector, type.majortype, type));
        return pin;
    }
    FakeOutputPin& OfferVideo() { return Offer(FakeVideoType(MEDIASUBTYPE_YV12)); }
    FakeOutputPin& OfferAudio() { return Offer(FakeAudioType()); }

    template <class Writer>
    HRESULT Create(Container container)
    {
        format->eContainerFormat.Choose(container);
        writer = std::make_unique<Writer>(&root);
        return writer->Create(format.get());
    }

    HRESULT AddStream(const CPSDOM& settings)
    {
        CQelvoBEDestStream stream;
        stream.SetStreamSettings(&settings);
        return writer->AddDestStream(&stream);
    }

    template <class Encoder>
    Encoder& Video()
    {
        return *format->m_CmVideo.Select<Encoder>();
    }

    template <class Encoder>
    Encoder& Audio()
    {
        return *format->m_CmAudio.Select<Encoder>();
    }

    HRESULT Connect(Pass pass = Pass::Single) { return writer->Connect(&connections, pass); }

    /// Every connection as "upstream>downstream:input".
    std::multiset<std::string> Links() const
    {
        std::multiset<std::string> links;
        for (const ComPtr<IBaseFilter>& filter : FiltersOf(*root.GetGraph()->GetFilterGraph2())) {
            int index = 0;
            for (const ComPtr<IPin>& input : PinsOf(*filter, PINDIR_INPUT)) {
                if (const ComPtr<IPin> peer = PeerOf(*input))
                    links.insert(NameOf(*FilterOf(*peer)) + ">" + NameOf(*filter) + ":" + std::to_string(index));
                ++index;
            }
        }
        return links;
    }

    CallRecord record;
    CZAR9DSBaseObject root{L"Root", nullptr};
    ComPtr<FakeFilter> source;
    CZAR9ConnectonImpl connections;
    std::unique_ptr<CQelvoBECmFileFormatSettings> format;
    std::unique_ptr<CQelvoBEBaseWriter> writer;

private:
    /// `id` is a component ID or a class ID.
    void Register(REFGUID id, CClassFactory::CreateFunction create)
    {
        m_classes.erase(GuidToText(id));
        const CComponentIDRecord* component = CComponentIDTable::Find(id);
        m_classes.try_emplace(GuidToText(id), component ? component->clsid : id, std::move(create));
    }

    /// Without the number by which a graph tells namesakes apart.
    static std::string NameOf(IBaseFilter& filter)
    {
        const std::string name = Narrow(FilterNameOf(&filter));
        return name.substr(0, name.find(" 00"));
    }

    std::map<std::wstring, ScopedClass> m_classes;
};

using LinkSet = std::multiset<std::string>;

/// The 32-bit words of a record that are not 0, by offset.
using Words = std::map<size_t, int32_t>;

template <class Record>
Words WordsOf(const Record& record)
{
    int32_t words[sizeof record / 4];
    std::memcpy(words, &record, sizeof words);
    Words found;
    for (size_t i = 0; i < std::size(words); ++i) {
        if (words[i] != 0)
            found[4 * i] = words[i];
    }
    return found;
}
