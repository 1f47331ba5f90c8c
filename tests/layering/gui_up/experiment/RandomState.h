// A header of the experiment.
