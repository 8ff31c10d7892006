// To be written: the console driver of ravlo.
