// The two objects that help a host to come by the profile XML that a job takes. Both may be called from any thread.
#pragma once

#include <zar9/Com.h>

inline constexpr CLSID CLSID_ZAR9MediaConverterProfileManager = "{190D0AA2-3608-4406-842C-D3F2B0E670D1}"_guid;
inline constexpr CLSID CLSID_ZAR9MediaConverterSampleProfile = "{190D0AA2-3608-4406-842C-D3F2B0E670C4}"_guid;

/// A named list of profiles. A `pathOrXml` is a path when it holds no "<" and is shorter than 260 bytes of UTF-8.
ZAR9_INTERFACE_ID(IZAR9MediaConverterProfileManager, "{190D0AA2-3608-4406-842C-D3F2B0E670D0}")
struct IZAR9MediaConverterProfileManager : IUnknown {
    /// Replaces the list by a profile, a three-profile set, a collection or a saved list. A failure leaves it empty.
    virtual HRESULT STDMETHODCALLTYPE Load(BSTR pathOrXml) = 0;
    /// Writes the whole list as one document; E_ACCESSDENIED when it is empty.
    virtual HRESULT STDMETHODCALLTYPE SaveToFile(LPCWSTR path) = 0;
    /// The document that SaveToFile writes; E_ACCESSDENIED when the list is empty.
    virtual HRESULT STDMETHODCALLTYPE GetXML(BSTR* xml) = 0;
    /// The list's own name and description. Either may be null; S_FALSE when both are.
    virtual HRESULT STDMETHODCALLTYPE GetInfo(BSTR* name, BSTR* description) = 0;
    /// Removes every profile and keeps the name and description.
    virtual HRESULT STDMETHODCALLTYPE Clear() = 0;
    /// The number of profiles.
    virtual HRESULT STDMETHODCALLTYPE GetCount(LONG* count) = 0;
    /// As GetInfo, for one profile; E_INVALIDARG for an index that has none.
    virtual HRESULT STDMETHODCALLTYPE GetProfileInfo(LONG index, BSTR* name, BSTR* description) = 0;
    /// One profile, as a job takes it; E_INVALIDARG for an index that has none.
    virtual HRESULT STDMETHODCALLTYPE GetProfileXML(LONG index, BSTR* xml) = 0;
    /// Reserved: E_NOTIMPL.
    virtual HRESULT STDMETHODCALLTYPE GetProfileObject(LONG index, IUnknown** object) = 0;
};

/// The devices that have a built-in profile. Numbers 1, 2 and 4 are reserved.
enum ZAR9Device : LONG {
    ZAR9_DEVICE_WII = 3,
    ZAR9_DEVICE_ZUNE = 5,
    ZAR9_DEVICE_XBOX = 6,
    ZAR9_DEVICE_FLASH_VIDEO = 7,
};

enum ZAR9StereoMode : LONG {
    ZAR9_STEREO_MODE_STEREO = 1,
    ZAR9_STEREO_MODE_JOINT_STEREO = 2,
    ZAR9_STEREO_MODE_MONO = 3,
};

/// One profile, built in or loaded, with setters for its most used members. The setters remember their values for
/// ApplySettings. They answer E_POINTER without a profile, E_INVALIDARG for a value that the profile does not offer
/// and E_FAIL for an encoder that they do not serve. `stream` must be 0.
ZAR9_INTERFACE_ID(IZAR9MediaConverterSampleProfile, "{190D0AA2-3608-4406-842C-D3F2B0E670C3}")
struct IZAR9MediaConverterSampleProfile : IUnknown {
    /// Loads a profile from XML text or from a path of 10 to 259 bytes of UTF-8. A failure leaves no profile.
    virtual HRESULT STDMETHODCALLTYPE SetProfile(BSTR pathOrXml) = 0;
    /// Builds the profile of a ZAR9Device; E_NOTIMPL for a reserved number. A failure leaves no profile.
    virtual HRESULT STDMETHODCALLTYPE CreateDeviceProfile(LONG device) = 0;
    /// The profile as a job takes it; E_FAIL when there is none.
    virtual HRESULT STDMETHODCALLTYPE GetXML(BSTR* xml) = 0;
    /// Calls every setter that was called before with its last accepted value, up to the first that fails.
    /// A quality level comes first and takes the place of the remembered video bitrate and pass count.
    virtual HRESULT STDMETHODCALLTYPE ApplySettings() = 0;
    /// Builds the device's profile anew. From now on ApplySettings calls all setters, with 0 for a value never given.
    virtual HRESULT STDMETHODCALLTYPE RecreateProfile() = 0;
    /// One pass at a bitrate that suits the device: 1 or 2 high, 3 medium, else low. Not for Flash or a loaded profile.
    virtual HRESULT STDMETHODCALLTYPE SetQualityLevel(LONG level) = 0;
    /// The picture size of the profile's first video encoder, in pixels. It takes effect under a resize mode.
    virtual HRESULT STDMETHODCALLTYPE SetResizeSize(LONG width, LONG height) = 0;
    /// 1 for one pass; any other number for two.
    virtual HRESULT STDMETHODCALLTYPE SetPassCount(LONG passes) = 0;
    /// One of the bitrates that the chosen audio encoder lists, in kbit/s (AMR: bit/s).
    virtual HRESULT STDMETHODCALLTYPE SetAudioBitrate(LONG stream, LONG bitrate) = 0;
    /// A ZAR9StereoMode; E_ACCESSDENIED for the speech encoders.
    virtual HRESULT STDMETHODCALLTYPE SetAudioStereoMode(LONG stream, LONG mode) = 0;
    /// One of the sample rates that the chosen audio encoder lists, in Hz; E_ACCESSDENIED for the speech encoders.
    virtual HRESULT STDMETHODCALLTYPE SetAudioSampleRate(LONG stream, LONG rate) = 0;
    /// The bitrate of the profile's first video encoder, in kbit/s.
    virtual HRESULT STDMETHODCALLTYPE SetVideoBitrate(LONG bitrate) = 0;
    /// The size at which the output continues in a further file, in megabytes; 0 for no limit.
    virtual HRESULT STDMETHODCALLTYPE SetSplittingSize(LONGLONG megabytes) = 0;
    /// Converts to this frame rate instead of keeping the source's.
    virtual HRESULT STDMETHODCALLTYPE SetFrameRate(double framesPerSecond) = 0;
};
