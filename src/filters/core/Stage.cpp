/*
 * Runs one stream through a processor: the input pin hands units to Process, the processor emits
 * results through m_emit, and Emit sends them to the output pin. The processor lives from OnStart
 * to OnStop, and a flush replaces it by calling both. Flushes and new segments go on downstream
 * through the output, and seeking is passed to whatever feeds the input.
 */
#include "filters/core/Stage.h"

#include "platform/filterbase/Seeking.h"

class CStage::CInput final : public CUnitInputPin {
public:
    CInput(CStage& stage, UnitForm form, Threading threading)
        : CUnitInputPin(stage, L"In", form, threading), m_stage(stage)
    {}

    bool Accepts(const CMediaType& type) override
    {
        const AutoLock lock(m_stage.Lock());
        return m_stage.AcceptsInput(type);
    }

    STDMETHODIMP NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override
    {
        m_stage.m_output.DeliverNewSegment(start, stop, rate);
        return CUnitInputPin::NewSegment(start, stop, rate);
    }

private:
    HRESULT OnUnit(Unit unit) override { return m_stage.Process(std::move(unit)); }
    // A Process call may be blocked sending downstream. Flushing there releases it, and the input
    // pin waits for that call right afterwards.
    void OnFlushing() override { m_stage.m_output.DeliverBeginFlush(); }

    HRESULT OnFlushed() override
    {
        // Downstream has to leave its flush before the new processor can emit anything.
        m_stage.m_output.DeliverEndFlush();
        RETURN_IF_FAILED(m_stage.OnStop());
        return m_stage.OnStart();
    }

    CStage& m_stage;
};

class CStage::COutput final : public SeeksThrough<CUnitOutputPin> {
public:
    explicit COutput(CStage& stage) : SeeksThrough(stage, L"Out"), m_stage(stage) {}

    MediaTypes OfferedTypes() override
    {
        const AutoLock lock(m_stage.Lock());
        return m_stage.m_input.IsConnected() ? m_stage.OutputTypes() : MediaTypes();
    }

    bool Accepts(const CMediaType& type) override
    {
        const AutoLock lock(m_stage.Lock());
        return m_stage.m_input.IsConnected() && (CUnitOutputPin::Accepts(type) || m_stage.AlsoAcceptsOutput(type));
    }

private:
    SeekTargetList SeekTargets() override
    {
        const auto upstream = m_stage.m_input.Peer().TryAs<IMediaSeeking>();
        return upstream ? SeekTargetList{upstream} : SeekTargetList();
    }

    CStage& m_stage;
};

CStage::CStage(REFCLSID clsid, IUnknown* outer, UnitForm input, Threading threading)
    : CConfigurableFilter(clsid, outer), m_output(AddPin<COutput>(*this)),
      m_input(AddPin<CInput>(*this, input, threading))
{}

bool CStage::IsBeyondBound(const Unit& unit) const
{
    // Packets depend on each other, and only a decoder knows where their pictures belong.
    return unit.frame && unit.frame->pts >= m_input.Bound();
}

HRESULT CStage::OnStart()
{
    m_headersSent = false;
    return m_input.IsConnected() && m_output.IsConnected() ? Open(m_processor) : S_OK;
}

HRESULT CStage::OnStop()
{
    m_processor.reset();
    return S_OK;
}

HRESULT CStage::Process(Unit unit)
{
    // Without a processor, as when a pin is unconnected, units are swallowed with success and the
    // sender carries on.
    if (!m_processor || IsBeyondBound(unit))
        return S_OK;
    if (!unit.IsEnd())
        return m_processor->Process(std::move(unit), m_emit);
    RETURN_IF_FAILED(m_processor->Finish(m_emit));
    return Emit({});
}

HRESULT CStage::Emit(Unit unit)
{
    // Tested before the flag is set, so that a dropped frame does not use up the headers: they go
    // with the first unit that really leaves, even if that is the end.
    RETURN_HR_IF(S_OK, IsBeyondBound(unit));
    if (!std::exchange(m_headersSent, true))
        unit.headers = m_processor->Headers();
    return m_output.Send(std::move(unit));
}
