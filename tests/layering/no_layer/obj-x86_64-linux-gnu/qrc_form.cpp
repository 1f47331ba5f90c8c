// Generated in a build folder: lies in no layer, and is none of the tree's.
int generated;
