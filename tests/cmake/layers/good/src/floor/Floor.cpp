#include "floor/Floor.h"
