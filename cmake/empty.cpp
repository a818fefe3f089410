// Placeholder so the game library has a source before any game code exists.
