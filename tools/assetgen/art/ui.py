"""Buttons and panels shared by the screens and dialogs."""

from art import icons
from art.home import small_button
from gclib.shapes import PALETTE


def assets():
    yield "res/back_btn.png", small_button(110, PALETTE["teal"], icons.back_arrow(), scale=1.3), "button"
