#pragma once

#include "Qelvo2/propsys/Facets.h"
#include "Qelvo2/propsys/Persistable.h"

/// An image file that travels inside a document, for the host to show.
class CQVBPSPicture : public Persistable<CQVBPSPicture, WithFacets<CPSCommonPropertyInfo>> {
public:
    static constexpr std::string_view kClassName = "CQVBPSPicture";
    static void BuildPropertyMap(CPSPropertyMap& map);

    /// The known formats, each at the index that is its number.
    static constexpr std::string_view kFormatNames[] = {"BMP", "PNG", "JPEG", "ICON", "GIF", "ANI"};

    PropertyKind GetPropertyKind() const override { return PropertyKind::Picture; }

    int32_t m_lWidth = 0;
    int32_t m_lHeight = 0;
    std::string m_sType; ///< Need not be a known format.
    CPSByteBuffer m_bbPicture;
};
