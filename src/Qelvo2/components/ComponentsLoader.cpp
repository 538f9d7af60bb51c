#include "Qelvo2/components/ComponentsLoader.h"

#include "Qelvo2/components/ComponentsManager.h"

STDMETHODIMP CZAR9ManagerComponentsLoader::AddSearchFolder(LPCWSTR folder)
try {
    return GetComponentsManager().AddSearchFolder(folder);
}
CATCH_RETURN()

STDMETHODIMP CZAR9ManagerComponentsLoader::GetSearchFolder(LONG index, BSTR* folder)
try {
    return GetComponentsManager().GetSearchFolder(index, folder);
}
CATCH_RETURN()

STDMETHODIMP CZAR9ManagerComponentsLoader::GetSearchFolderCount(LONG* count)
try {
    return GetComponentsManager().GetSearchFolderCount(count);
}
CATCH_RETURN()

STDMETHODIMP CZAR9ManagerComponentsLoader::ClearSearchFolders()
try {
    return GetComponentsManager().ClearSearchFolders();
}
CATCH_RETURN()

STDMETHODIMP CZAR9ManagerComponentsLoader::ResetSearchFolders()
try {
    return GetComponentsManager().ResetSearchFolders();
}
CATCH_RETURN()
