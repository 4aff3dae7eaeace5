#include "engines/torva_engine.h"
