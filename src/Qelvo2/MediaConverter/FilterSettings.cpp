/*
 * Holds the accessors that need more than a plain copy of one field: a null check, a flag
 * conversion, two fields under one lock, or a string.
 */
#include "Qelvo2/MediaConverter/FilterSettings.h"

#include "platform/support/Bstr.h"

STDMETHODIMP CZAR9MCFVideoEnhancerSettings::GetEnhancementStrength(ULONG* strength)
{
    // The shared Get accepts a null pointer, so this method has to refuse it itself.
    RETURN_IF_NULL(strength);
    return Get(&Document::dwEnhancementStrength, strength);
}

STDMETHODIMP CZAR9MCFVideoEnhancerSettings::SetEnhancementStrength(ULONG strength)
{
    return Set(&Document::dwEnhancementStrength, strength);
}

STDMETHODIMP CZAR9MCFVideoEnhancerSettings::GetAutoColorBalance(VARIANT_BOOL* on)
{
    const AutoLock lock(m_lock);
    return HandOut(on, m_document.bMakeAutoColorBalance ? VARIANT_TRUE : VARIANT_FALSE);
}

STDMETHODIMP CZAR9MCFVideoEnhancerSettings::SetAutoColorBalance(VARIANT_BOOL on)
{
    // Only VARIANT_TRUE, which is -1, turns this on. A host that passes 1 turns it off.
    return Set(&Document::bMakeAutoColorBalance, on == VARIANT_TRUE);
}

STDMETHODIMP CZAR9MCFRotatorSettings::SetRotation(LONG rotationMode, LONG fillMode)
{
    // One lock covers both fields, so GetRotation cannot see a new rotation with an old fill mode.
    const AutoLock lock(m_lock);
    m_document.eRotationMode = rotationMode;
    m_document.eFillMode = fillMode;
    return S_OK;
}

STDMETHODIMP CZAR9MCFRotatorSettings::GetRotation(LONG* rotationMode, LONG* fillMode)
{
    const AutoLock lock(m_lock);
    HandOutIfAsked(rotationMode, m_document.eRotationMode);
    HandOutIfAsked(fillMode, m_document.eFillMode);
    return S_OK;
}

STDMETHODIMP CZAR9MCFStabilisationSettings::GetTempPath(BSTR* path)
{
    RETURN_HR_IF(S_OK, !path);
    const AutoLock lock(m_lock);
    // An unset path is an error here, not an empty string.
    return m_document.bstrTempPath.empty() ? E_INVALIDARG : CopyToBstr(m_document.bstrTempPath, path);
}

STDMETHODIMP CZAR9MCFStabilisationSettings::SetTempPath(BSTR path)
try {
    // A null path clears the stored one and is still reported as E_POINTER.
    Set(&Document::bstrTempPath, path ? path : L"");
    return path ? S_OK : E_POINTER;
}
CATCH_RETURN()
