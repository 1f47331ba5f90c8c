// A header of the window layer.
