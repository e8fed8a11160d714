// The computer turn and its clock.
#include "search/OBLIC7.h"

namespace drako {

void ruchkomputerbiale() {}
void ruchkomputerczarne() {}

}  // namespace drako
