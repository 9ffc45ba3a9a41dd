// Anchor of the game library; the game components live beside it.
namespace game { int libraryAnchor = 0; }
