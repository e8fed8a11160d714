// The game loop: one full move per pass.
#include "console/BIB1.h"

namespace drako {

void game_pass(char, char) { con::abort(); }

}  // namespace drako
