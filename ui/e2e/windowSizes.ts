/** The desktop window's two sizes, which the tests and screenshots use as viewports. */
export const NORMAL_WINDOW = { width: 1100, height: 760 };
export const STICKY_WINDOW = { width: 420, height: 360 };
