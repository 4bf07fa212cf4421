// Keeps the application library non-empty while it has no module.
