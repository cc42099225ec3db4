"""Pictures of the grave stage, its characters, the tutorial, the opening and the fever."""
