#pragma once
#include "floor/Floor.h"
