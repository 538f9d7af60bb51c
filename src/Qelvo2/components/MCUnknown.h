#pragma once

#include "platform/filterbase/Unknown.h"

/// The base of the server's COM objects: `class CThing : public Implements<CMCUnknown, IThing>`.
class CMCUnknown : public CUnknown {
public:
    /// With `initCom`, the creating thread stays in an apartment for as long as the object lives.
    explicit CMCUnknown(IUnknown* outer = nullptr, bool initCom = false);
    ~CMCUnknown() override;

private:
    const bool m_initializedCom;
};
