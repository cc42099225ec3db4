"""Drawing helpers for the play-screen, loading and area pictures (SVG at design size)."""
