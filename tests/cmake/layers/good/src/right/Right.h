#pragma once
#include <QtCore/QString>
#include "floor/Floor.h"
