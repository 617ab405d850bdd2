import { LoaderCircle } from 'lucide-react';

export function BootScreen() {
  return (
    <main className="boot-screen" aria-busy="true">
      <LoaderCircle className="boot-screen__spinner" size={22} aria-hidden />
      <span>Opening Scrivlet…</span>
    </main>
  );
}
