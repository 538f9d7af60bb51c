// The settings of one zone: a settings document behind its typed interface.
#pragma once

#include "Qelvo2/MediaConverter/HostText.h"
#include "Qelvo2/MediaConverter/PublicObject.h"
#include "Qelvo2/engine/job/ProcessingSettings.h"
#include "platform/support/Lock.h"

#include <zar9/ProcessingSettings.h>

// CFilterSettings names only the typed interface in its base list, so the tie to the common
// settings interface is stated here for each of the four.
ZAR9_INTERFACE_EXTENDS(IZAR9MCFVideoEnhancerSettings, IZAR9MediaConverterFiltersSettings)
ZAR9_INTERFACE_EXTENDS(IZAR9MCFVideoRotarorSettings, IZAR9MediaConverterFiltersSettings)
ZAR9_INTERFACE_EXTENDS(IZAR9MCFVideo3DSettings, IZAR9MediaConverterFiltersSettings)
ZAR9_INTERFACE_EXTENDS(IZAR9MCFVideoStabilisationSettings, IZAR9MediaConverterFiltersSettings)

template <class Interface, class SettingsDocument>
class CFilterSettings : public Implements<CMCUnknown, Interface> {
public:
    using Document = SettingsDocument;
    // Taken from the document type, so the number that GetFilterType reports, and that SetZone
    // compares with the filter's kind, always belongs to the stored document.
    static constexpr LONG kFilterType = Document::kFilterType;

    STDMETHODIMP GetXML(BSTR* xml) override
    try {
        // The lock is held while the text is written, so the XML shows one consistent state even
        // if another thread is setting fields.
        const AutoLock lock(m_lock);
        return ObjectToBstr(m_document, xml);
    }
    CATCH_RETURN()

    STDMETHODIMP SetXML(BSTR xml) override
    try {
        RETURN_IF_NULL(xml);
        // The text is parsed into a separate document, so a failure leaves the current settings as
        // they were. Parsing also stays outside the lock, which is then held only for the move.
        std::unique_ptr<Document> document;
        RETURN_IF_FAILED(ObjectFromXMLText(document, Narrow(xml)));
        const AutoLock lock(m_lock);
        // Replaces the whole document. Nothing is merged, so earlier values do not survive in
        // fields that the new text leaves out.
        m_document = std::move(*document);
        return S_OK;
    }
    CATCH_RETURN()

    STDMETHODIMP GetFilterType(LONG* type) override { return HandOut(type, kFilterType); }

protected:
    /// A null pointer is no error.
    template <class Member, class Out>
    HRESULT Get(Member Document::*member, Out* out)
    {
        const AutoLock lock(m_lock);
        // The member pointer selects the field: Get(&Document::nBrightness, value) reads
        // m_document.nBrightness.
        HandOutIfAsked(out, m_document.*member);
        return S_OK;
    }

    // Value is deduced apart from Member, so the assignment may convert, as when SetTempPath
    // stores a character pointer in a string field. Values are not checked for range. An
    // assignment that allocates can throw, so such a caller needs its own try block.
    template <class Member, class Value>
    HRESULT Set(Member Document::*member, Value value)
    {
        const AutoLock lock(m_lock);
        m_document.*member = value;
        return S_OK;
    }

    // Guards m_document. Derived classes can reach it so that an accessor for two fields, such as
    // SetRotation, can take it once for both.
    CriticalSection m_lock;
    Document m_document;
};

// These accessors are written out because they differ from the plain ones: the strength getter
// refuses a null pointer, and the colour balance flag is converted in both directions.
class CZAR9MCFVideoEnhancerSettings
    : public CFilterSettings<IZAR9MCFVideoEnhancerSettings, ZAR9VideoEnhancerSettingsDoc> {
public:
    STDMETHODIMP GetEnhancementStrength(ULONG* strength) override;
    STDMETHODIMP SetEnhancementStrength(ULONG strength) override;
    STDMETHODIMP GetAutoColorBalance(VARIANT_BOOL* on) override;
    STDMETHODIMP SetAutoColorBalance(VARIANT_BOOL on) override;
};

// The rotation and fill modes are set and read as a pair. Both are stored as passed.
class CZAR9MCFRotatorSettings : public CFilterSettings<IZAR9MCFVideoRotarorSettings, ZAR9VideoRotatorSettingsDoc> {
public:
    STDMETHODIMP SetRotation(LONG rotationMode, LONG fillMode) override;
    STDMETHODIMP GetRotation(LONG* rotationMode, LONG* fillMode) override;
};

// Each accessor locks for its own field only. A host that changes several values by separate calls
// can be observed halfway, whereas SetXML switches all of them in one step.
class CZAR9MCF3DSettings : public CFilterSettings<IZAR9MCFVideo3DSettings, ZAR9Video3DSettingsDoc> {
public:
    STDMETHODIMP SetMode3D(LONG value) override { return Set(&Document::eMode3D, value); }
    STDMETHODIMP GetMode3D(LONG* value) override { return Get(&Document::eMode3D, value); }
    // The flag is passed on as it comes, without the comparison to VARIANT_TRUE that
    // SetAutoColorBalance makes.
    STDMETHODIMP SetFlip(VARIANT_BOOL on) override { return Set(&Document::bFlip, on); }
    STDMETHODIMP GetFlip(VARIANT_BOOL* on) override { return Get(&Document::bFlip, on); }
    STDMETHODIMP SetBrightness(int value) override { return Set(&Document::nBrightness, value); }
    STDMETHODIMP GetBrightness(int* value) override { return Get(&Document::nBrightness, value); }
    STDMETHODIMP SetDepthEffect(int value) override { return Set(&Document::nDepthEffect, value); }
    STDMETHODIMP GetDepthEffect(int* value) override { return Get(&Document::nDepthEffect, value); }
    STDMETHODIMP SetFrameOffset(int value) override { return Set(&Document::nFrameOffset, value); }
    STDMETHODIMP GetFrameOffset(int* value) override { return Get(&Document::nFrameOffset, value); }
    STDMETHODIMP SetFeatureCount(int value) override { return Set(&Document::nFeatureCount, value); }
    STDMETHODIMP GetFeatureCount(int* value) override { return Get(&Document::nFeatureCount, value); }
    STDMETHODIMP SetDrawMotion(VARIANT_BOOL on) override { return Set(&Document::bDrawMotion, on); }
    STDMETHODIMP GetDrawMotion(VARIANT_BOOL* on) override { return Get(&Document::bDrawMotion, on); }
};

// Some fields have the same names as in the 3D settings, but they belong to another document, so
// setting a feature count here does not affect the one there.
class CZAR9MCFStabilisationSettings
    : public CFilterSettings<IZAR9MCFVideoStabilisationSettings, ZAR9VideoStabilisationSettingsDoc> {
public:
    STDMETHODIMP GetFeatureCount(int* value) override { return Get(&Document::nFeatureCount, value); }
    STDMETHODIMP SetFeatureCount(int value) override { return Set(&Document::nFeatureCount, value); }
    STDMETHODIMP GetSecondPass(VARIANT_BOOL* on) override { return Get(&Document::bSecondPass, on); }
    STDMETHODIMP SetSecondPass(VARIANT_BOOL on) override { return Set(&Document::bSecondPass, on); }
    STDMETHODIMP GetDrawMotion(VARIANT_BOOL* on) override { return Get(&Document::bDrawMotion, on); }
    STDMETHODIMP SetDrawMotion(VARIANT_BOOL on) override { return Set(&Document::bDrawMotion, on); }
    STDMETHODIMP GetStabMode(LONG* value) override { return Get(&Document::eStabMode, value); }
    STDMETHODIMP SetStabMode(LONG value) override { return Set(&Document::eStabMode, value); }
    STDMETHODIMP GetStabStrength(LONG* value) override { return Get(&Document::eStabStrength, value); }
    STDMETHODIMP SetStabStrength(LONG value) override { return Set(&Document::eStabStrength, value); }
    // The path is the one string among these settings. It needs a newly allocated copy for the
    // host and its own handling of null and empty, so it does not use the one-line form.
    STDMETHODIMP GetTempPath(BSTR* path) override;
    STDMETHODIMP SetTempPath(BSTR path) override;
    STDMETHODIMP GetResize(VARIANT_BOOL* on) override { return Get(&Document::bResize, on); }
    STDMETHODIMP SetResize(VARIANT_BOOL on) override { return Set(&Document::bResize, on); }
    STDMETHODIMP GetPreview(VARIANT_BOOL* on) override { return Get(&Document::bPreview, on); }
    STDMETHODIMP SetPreview(VARIANT_BOOL on) override { return Set(&Document::bPreview, on); }
    // No setter compares its value with another field, so fast mode and second pass can both be
    // switched on.
    STDMETHODIMP GetFastMode(VARIANT_BOOL* on) override { return Get(&Document::bFastMode, on); }
    STDMETHODIMP SetFastMode(VARIANT_BOOL on) override { return Set(&Document::bFastMode, on); }
};
