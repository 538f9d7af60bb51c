#pragma once

#include <zar9/filters/ComponentIds.h>
