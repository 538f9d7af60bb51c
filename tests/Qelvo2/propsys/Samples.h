// Persistable classes for the tests of the property system.
#pragma once

#include "Qelvo2/propsys/ObjectContainer.h"
#include "Qelvo2/propsys/PropertiesVector.h"
#include "Qelvo2/propsys/TypedValues.h"
#include "Qelvo2/propsys/Xml.h"
#include "support/Results.h"

// The default of 7 marks a Point that was only constructed: one read from an element without x
// gets 0.
struct Point : Persistable<Point> {
    static constexpr std::string_view kClassName = "Point";
    static void BuildPropertyMap(CPSPropertyMap& map) { AddPropertyAccessor(map, "x", &Point::x); }

    explicit Point(int32_t value = 7) : x(value) {}
    int32_t x;
};

struct Label : Persistable<Label> {
    static constexpr std::string_view kClassName = "Label";
    static void BuildPropertyMap(CPSPropertyMap& map) { AddPropertyAccessor(map, "text", &Label::text); }

    std::string text;
};

// Its empty class name leaves nothing to call its element, so containers and the file writer
// refuse it.
struct Nameless : Persistable<Nameless> {
    static constexpr std::string_view kClassName = "";
    static void BuildPropertyMap(CPSPropertyMap&) {}
};

inline std::string TextOf(const CPSDOM& object)
{
    std::string xml;
    EXPECT_OK(ObjectToXMLText(xml, &object));
    return xml;
}

/// Null when the text is refused.
template <class Class>
std::unique_ptr<Class> Parsed(std::string_view xml)
{
    // Lists and containers create their items by class name, so these must be known before reading
    // starts.
    RegisterClasses<Point, Label>();
    std::unique_ptr<Class> object;
    const HRESULT result = ObjectFromXMLText(object, xml);
    // Ties object and result together: an object comes only with S_OK, and null only with E_FAIL.
    EXPECT_HR(object ? S_OK : E_FAIL, result);
    return object;
}

inline std::string Repeated(std::string_view text, int times)
{
    std::string all;
    while (times-- > 0)
        all += text;
    return all;
}
