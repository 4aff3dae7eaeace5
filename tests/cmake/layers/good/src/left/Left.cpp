#include "left/Left.h"
