"""The game's art, drawn from shapes by tools/data/draw_sprites.py."""
