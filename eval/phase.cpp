#include "eval/OCENAPOZ.h"
