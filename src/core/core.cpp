// The game archive always has at least this unit.
