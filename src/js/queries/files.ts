// Files, folders and the signed storage addresses.
// The operations are written in files.graphql; the typed documents are generated from it.
export {
  SignedUploadURLDocument as SIGNED_UPLOAD_URL,
  SignedDownloadPublicURLDocument as SIGNED_DOWNLOAD_PUBLIC_URL,
  GetFilesDocument as GET_FILES,
  GetFileDocument as GET_FILE,
  SetFileDocument as SET_FILE,
  EdiFileDocument as EDI_FILE,
  DelFileMutationDocument as DEL_FILE_MUTATION,
  SubFileDocument as SUB_FILE,
  GetFoldersDocument as GET_FOLDERS,
  GetFolderDocument as GET_FOLDER,
  SetFolderDocument as SET_FOLDER,
  EdiFolderDocument as EDI_FOLDER,
  DelFolderDocument as DEL_FOLDER,
  SubFolderDocument as SUB_FOLDER,
} from "./generated/graphql";
