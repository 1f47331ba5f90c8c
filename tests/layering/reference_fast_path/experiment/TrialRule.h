// The rule of a trial, one step per draw.
