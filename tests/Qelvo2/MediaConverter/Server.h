#pragma once
#include "support/Server.h"
