#include "Qelvo2/components/MCUnknown.h"

namespace {

/// Fails only when the thread can have neither kind of apartment.
bool EnterApartment()
{
    return SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) ||
           SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
}

} // namespace

CMCUnknown::CMCUnknown(IUnknown* outer, bool initCom) : CUnknown(outer), m_initializedCom(initCom && EnterApartment())
{}

CMCUnknown::~CMCUnknown()
{
    if (m_initializedCom)
        CoUninitialize();
}
