#include "search/OBLIC7.h"
