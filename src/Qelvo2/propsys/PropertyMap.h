// The accessors that carry the members of an object to and from its element.
#pragma once

#include "Qelvo2/propsys/ByteBuffer.h"
#include "Qelvo2/propsys/DomStream.h"

#include <vector>

class CPSVectorOfStrings;

class CPSBaseProperty {
public:
    virtual ~CPSBaseProperty() = default;
    virtual HRESULT Write(const CPSDOM& object, const std::string& name, CPSDOMWriter& writer) const = 0;
    virtual HRESULT Read(CPSDOM& object, const std::string& name, CPSDOMReader& reader) const = 0;
};

template <class Type, class... Types>
concept OneOf = (std::is_same_v<Type, Types> || ...);

/// The member types that become an attribute.
template <class Type>
concept AttributeType = OneOf<Type, int32_t, uint32_t, int64_t, double, bool, GUID, std::string, std::wstring,
                              std::vector<int32_t>, std::vector<int64_t>, CPSByteBuffer, CPSVectorOfStrings>;

template <AttributeType Type>
struct CPSAttribute {
    static void Write(const Type& member, const std::string& name, CPSDOMWriter& writer);
    /// Fails only for a text that no value of the type can stand for.
    static HRESULT Read(Type& member, const std::string& name, CPSDOMReader& reader);
};

/// The accessor of the member that `Locate` finds in a Class: an attribute, or a child element for an object.
template <class Class, class Locate>
class CPSPropertyImpl final : public CPSBaseProperty {
public:
    explicit CPSPropertyImpl(Locate locate) : m_locate(std::move(locate)) {}

    HRESULT Write(const CPSDOM& object, const std::string& name, CPSDOMWriter& writer) const override
    {
        const Type& member = MemberOf(const_cast<CPSDOM&>(object));
        if constexpr (AttributeType<Type>) {
            CPSAttribute<Type>::Write(member, name, writer);
            return S_OK;
        } else {
            return WriteObjectToDOM(member, name, writer);
        }
    }

    HRESULT Read(CPSDOM& object, const std::string& name, CPSDOMReader& reader) const override
    {
        if constexpr (AttributeType<Type>) {
            return CPSAttribute<Type>::Read(MemberOf(object), name, reader);
        } else {
            return ReadObjectFromDOM(MemberOf(object), name, reader);
        }
    }

private:
    using Type = std::remove_reference_t<std::invoke_result_t<const Locate&, Class&>>;
    static_assert(AttributeType<Type> || std::is_base_of_v<CPSDOM, Type>, "A member of this type cannot be persisted");

    Type& MemberOf(CPSDOM& object) const { return m_locate(dynamic_cast<Class&>(object)); }

    Locate m_locate;
};

/// Adds a member that no pointer to member reaches, such as an element of an array:
///
///     AddPropertyAccessor<CTable>(map, name, [i](CTable& table) -> auto& { return table.rows[i]; });
template <class Class, class Locate>
requires(!std::is_member_pointer_v<Locate>) void AddPropertyAccessor(CPSPropertyMap& map, std::string_view name,
                                                                     Locate locate)
{
    map[std::string(name)] = std::make_unique<CPSPropertyImpl<Class, Locate>>(std::move(locate));
}

/// Adds a member of the class or of any public base of it, in place of an earlier one of that name.
template <class Class, class Type>
void AddPropertyAccessor(CPSPropertyMap& map, std::string_view name, Type Class::*member)
{
    AddPropertyAccessor<Class>(map, name, [member](Class& object) -> Type& { return object.*member; });
}
