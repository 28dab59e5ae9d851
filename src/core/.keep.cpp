// Keeps the game archive non-empty while the game folders fill up.
