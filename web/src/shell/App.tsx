export function App() {
  return (
    <div className="flex h-full w-full items-start justify-center">
      <div
        data-component="bar"
        className="mt-[8px] flex h-[60px] w-[450px] items-center rounded-full px-4"
        style={{
          background: "var(--vantu-bar-bg)",
          boxShadow: "var(--vantu-bar-shadow)",
          color: "var(--vantu-bar-fg)",
          backdropFilter: "blur(var(--vantu-bar-blur))",
        }}
      >
        <span className="text-vantu-t3 font-semibold">Vantu</span>
      </div>
    </div>
  );
}
