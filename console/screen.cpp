#include "console/BIB1.h"
