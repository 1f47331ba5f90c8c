// A header of the command-line front end.
