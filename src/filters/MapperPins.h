#pragma once

#include "platform/filterbase/FactoryTemplate.h"

/// What the filter mapper is told of a class's pins; none for a class that is only ever asked for by its ID.
std::span<const AMOVIESETUP_PIN> MapperPinsOf(REFCLSID clsid);
