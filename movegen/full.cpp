#include "movegen/GEN2.h"
