// A source outside every layer.
