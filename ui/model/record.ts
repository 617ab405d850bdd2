// Records leave an absent field out altogether; these helpers keep it that way.

/** A copy of the record without the named fields. */
export function withoutFields<T extends object, K extends keyof T>(
  record: T,
  ...keys: K[]
): Omit<T, K> {
  return Object.fromEntries(
    Object.entries(record).filter(([key]) => !keys.includes(key as K)),
  ) as Omit<T, K>;
}
