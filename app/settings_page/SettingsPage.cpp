// The form that loads and saves the managing agent's details.
