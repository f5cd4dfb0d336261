import { useState } from "react";
import {
  downloadFile,
  TextField,
  ToolButtonRow,
  ToolCopyStatus,
  ToolError,
  ToolFrame,
  ToolPrimaryButton,
  ToolSecondaryButton,
  useCopyStatus,
  type ToolProps,
} from "@/tools/kit";
import { EMPTY_CONTACT, VCARD_FILE, vcardPayload, type Contact } from "./qrVcard";
import { QrPicture, usePayloadCode } from "./QrParts";

const FIELDS: [keyof Contact, string][] = [
  ["name", "姓名"],
  ["org", "公司"],
  ["title", "职位"],
  ["phone", "手机"],
  ["email", "邮箱"],
  ["url", "网站"],
  ["address", "地址"],
];

/** 名片二维码: a vCard contact as a QR code and a .vcf file. */
export default function QrVcardTool({ initialInput }: ToolProps) {
  const [contact, setContact] = useState<Contact>(() => ({ ...EMPTY_CONTACT, name: initialInput ?? "" }));
  const { made, message, generate } = usePayloadCode();
  const { status, copy } = useCopyStatus();
  return (
    <ToolFrame>
      {FIELDS.map(([key, label]) => (
        <TextField
          key={key}
          label={key === "name" ? <>{label} <span aria-hidden="true" className="text-vantu-error">*</span></> : label}
          aria-required={key === "name" ? true : undefined}
          value={contact[key]}
          onChange={(value) => setContact({ ...contact, [key]: value })}
        />
      ))}
      <ToolButtonRow>
        <ToolPrimaryButton onClick={() => generate(vcardPayload(contact))}>生成</ToolPrimaryButton>
        {made ? (
          <>
            <ToolSecondaryButton onClick={() => copy(made.payload)}>复制 vCard</ToolSecondaryButton>
            <ToolSecondaryButton onClick={() => downloadFile(made.payload, VCARD_FILE.mime, VCARD_FILE.name)}>下载 .vcf</ToolSecondaryButton>
          </>
        ) : null}
        <ToolCopyStatus status={status} />
      </ToolButtonRow>
      <ToolError message={message} />
      {made ? (
        <QrPicture src={made.image} alt="名片二维码" size={256} fileName="vcard-qr.png" payload={{ label: "vCard", text: made.payload }} />
      ) : null}
    </ToolFrame>
  );
}
