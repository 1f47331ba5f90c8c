// The choice of a fill.
