#include "Qelvo2/propsys/Picture.h"

void CQVBPSPicture::BuildPropertyMap(CPSPropertyMap& map)
{
    AddDisplayMembers(map);
    AddPropertyAccessor(map, "m_lWidth", &CQVBPSPicture::m_lWidth);
    AddPropertyAccessor(map, "m_lHeight", &CQVBPSPicture::m_lHeight);
    AddPropertyAccessor(map, "m_sType", &CQVBPSPicture::m_sType);
    AddPropertyAccessor(map, "m_bbPicture", &CQVBPSPicture::m_bbPicture);
}
