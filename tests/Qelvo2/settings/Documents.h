/*
 * Turns settings objects into XML text and back for the tests, reporting a failure as a non-fatal
 * test failure at once.
 */
#pragma once

#include "Qelvo2/propsys/Xml.h"
#include "Qelvo2/settings/Registration.h"
#include "support/Results.h"

inline std::string XmlOf(const CPSDOM& object)
{
    std::string xml;
    EXPECT_OK(ObjectToXMLText(xml, &object));
    return xml;
}

/// Reads a Class from the attributes and the children of its element.
template <class Class>
std::unique_ptr<Class> Read(const std::string& attributes, const std::string& children = {})
{
    // Repeated on each call, so tests that use Read() need no set-up of their own.
    RegisterSettingsClasses();
    const std::string name(Class::kClassName);
    std::unique_ptr<Class> object;
    EXPECT_OK(ObjectFromXMLText(object, "<" + name + " " + attributes + ">" + children + "</" + name + ">"));
    return object;
}
