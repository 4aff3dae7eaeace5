#include "floor/Floor.h"
#include "top/Top.h"
