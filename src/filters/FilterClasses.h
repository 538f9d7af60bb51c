#pragma once

#include "platform/filterbase/FactoryTemplate.h"

/// Every class of the module.
FactoryTemplates GetFilterClasses();
