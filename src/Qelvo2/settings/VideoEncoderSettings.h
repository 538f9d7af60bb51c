// What the settings classes of the video encoders share.
#pragma once

#include "Qelvo2/settings/ChangeRules.h"
#include "Qelvo2/settings/Group.h"

/// The base of every video encoder's settings.
class CVideoEncoderSettings : public SettingsGroup<CPSCommonPropertyInfo> {
public:
    CVideoEncoderSettings(const Caption& caption, const GUID& encoder);

    GUID guidEncoder; ///< A component ID, or a media subtype where the muxer encodes. A document may leave it null.
    CPSTemplProp<int32_t> iBitrate; ///< In kbit/s.
    PROP_BOOL bKeepAspectRatio;
    CPSTemplProp<int32_t> iResize_width;
    CPSTemplProp<int32_t> iResize_height;
};

/// The settings of an encoder that have texts, limits and rules, as all but those of H.264 do.
class CVideoEncoderGroup : public CVideoEncoderSettings, public CPSChoiceList, protected CChangeRules {
public:
    CVideoEncoderGroup(const Caption& caption, const GUID& encoder);

    CPSStaticListBase* GetStaticList() override { return this; }
    using CChangeRules::OnChange;

protected:
    static void AddGroupMembers(CPSPropertyMap& map, std::span<const GroupItem> items);
    static void InitKeyFrameInterval(CPSTemplProp<int32_t>& interval);

    void AddSizeSwitch(CPSCommonPropertyDependencies& member);
    void EnableSize(bool enabled);
};

/// A group in which a flag governs the size. Its items are that flag and the size, then those of the codec.
class CResizeGroup : public CVideoEncoderGroup {
public:
    CResizeGroup(const Caption& caption, const GUID& encoder);

    PROP_BOOL bResize;

protected:
    static void AddGroupMembers(CPSPropertyMap& map, std::span<const GroupItem> codecItems);
    void BuildItemList(std::span<const GroupItem> codecItems);

private:
    HRESULT ApplyRule(std::string_view displayName) override;
};
