// The coding of draws.
