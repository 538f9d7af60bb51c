#pragma once

#include "Qelvo2/components/MCUnknown.h"

#include <zar9/ComponentsLoader.h>

/// The host's way to the components manager. A converter aggregates one, which it owns and deletes itself.
class CZAR9ManagerComponentsLoader : public Implements<CMCUnknown, IZAR9ManagerComponentsLoader> {
public:
    explicit CZAR9ManagerComponentsLoader(IUnknown* outer) : Implements(outer) {}

    STDMETHODIMP AddSearchFolder(LPCWSTR folder) override;
    STDMETHODIMP GetSearchFolder(LONG index, BSTR* folder) override;
    STDMETHODIMP GetSearchFolderCount(LONG* count) override;
    STDMETHODIMP ClearSearchFolders() override;
    STDMETHODIMP ResetSearchFolders() override;
};
