// Creating persistable objects by class name. Safe from any thread.
#pragma once

#include "Qelvo2/propsys/Dom.h"

using PersistableFactory = std::unique_ptr<CPSDOM> (*)();

/// The first registration of a name holds.
void RegisterClassFactory(std::string_view className, PersistableFactory factory);

/// Null for a name that is not registered.
std::unique_ptr<CPSDOM> CreateObjectByClassName(std::string_view className);
