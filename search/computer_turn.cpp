// The computer turn.
