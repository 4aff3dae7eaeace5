#pragma once
#include "floor/Floor.h"
#include "left/Left.h"
#include "right/Right.h"
